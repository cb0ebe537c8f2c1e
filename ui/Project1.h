// Start-up: the application's title and its five windows, in their order.
//
// The windows reach each other through Form1 .. Form5, and only here:
//   Step 1 (Unit1): Next shows Form2 and starts Form2->Timer2.
//   Step 2 (Unit2): loads and writes at Form1->SaveStatePath(); the load moves
//     Form3->ComboBox1 to each code it reads; double-clicks show Form3 and
//     Form5; Next shows Form4.
//   Change Item (Unit3): stores into Form2->ListBox1 and Form2->ListBox2, then
//     has Form2 show the stored entry beside the list.
//   Change Ball (Unit5): stores into Form2->ListBox3 and Form2->ListBox4, then
//     has Form2 show the stored entry beside the list.
#pragma once

// Needs the application object to exist; creates Form1 .. Form5, hidden.
void CreateForms();
