// Support for the toolkit's tests: a fresh null platform and application per
// test, windows made on it, and the keys the tests press.
#pragma once

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/null/Platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace toolkit {
inline void PrintTo(const Point& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* out)
{
    *out << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* out)
{
    *out << r.width << " x " << r.height << " at (" << r.x << ", " << r.y << ")";
}
} // namespace toolkit

class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() { FreshApplication(); }

    // A new platform and a new application on it, without windows.
    void FreshApplication()
    {
        app_.reset();
        toolkit::null::Reset();
        app_ = std::make_unique<toolkit::TApplication>(argc_, argv_);
        app_->setTitle("Toolkit");
    }

    // A window of the application, hidden, its client area 400 x 300.
    toolkit::TForm* NewForm()
    {
        toolkit::TForm* form = nullptr;
        app_->CreateForm(form);
        form->setClientSize(400, 300);
        return form;
    }

    // A window made and shown, in front.
    toolkit::TForm* ShownForm()
    {
        toolkit::TForm* form = NewForm();
        form->Show();
        return form;
    }

    std::unique_ptr<toolkit::TApplication> app_;

private:
    int argc_ = 1;
    char name_[8] = "toolkit";
    char* argv_[2] = {name_, nullptr};
};

// A key as the platform gives it, with the text Enter, Tab and Escape type.
inline toolkit::KeyEvent KeyOf(toolkit::Key which)
{
    toolkit::KeyEvent key;
    key.key = which;
    if (which == toolkit::Key::Enter)
        key.text = "\r";
    else if (which == toolkit::Key::Tab)
        key.text = "\t";
    else if (which == toolkit::Key::Escape)
        key.text = "\x1b";
    return key;
}

// The same key held down (the platform's repeats), or pressed with Ctrl or
// Shift held.
inline toolkit::KeyEvent Held(toolkit::KeyEvent key)
{
    key.autoRepeat = true;
    return key;
}
inline toolkit::KeyEvent WithCtrl(toolkit::KeyEvent key)
{
    key.control = true;
    return key;
}
inline toolkit::KeyEvent WithShift(toolkit::KeyEvent key)
{
    key.shift = true;
    return key;
}

inline toolkit::KeyEvent KeyWithText(const std::string& text)
{
    toolkit::KeyEvent key;
    key.text = text;
    return key;
}

// A letter with Ctrl held: Ctrl+V as the platform gives it.
inline toolkit::KeyEvent Ctrl(char letter)
{
    toolkit::KeyEvent key;
    key.text = std::string(1, letter);
    key.control = true;
    return key;
}
