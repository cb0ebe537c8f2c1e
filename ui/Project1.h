// Start-up: the application's title and its five windows, in their order.
#pragma once

// Needs the application object to exist; creates Form1 .. Form5, hidden.
void CreateForms();
