// The toolkit's own small types at its face: places and sizes in pixels at
// 96 dpi, colours, fonts, and the keys and buttons the controls react to.
// Text at the face is UTF-8 in std::string.
#pragma once

#include <string>

namespace toolkit {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Point& a, const Point& b) { return !(a == b); }
};

struct Size {
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Size& a, const Size& b) { return a.width == b.width && a.height == b.height; }
    friend bool operator!=(const Size& a, const Size& b) { return !(a == b); }
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    Rect() = default;
    Rect(int left, int top, int w, int h) : x(left), y(top), width(w), height(h) {}
    Rect(const Point& at, const Size& size) : x(at.x), y(at.y), width(size.width), height(size.height) {}

    Point topLeft() const { return {x, y}; }
    Size size() const { return {width, height}; }
    int right() const { return x + width; }   // one past the last column
    int bottom() const { return y + height; } // one past the last row
    friend bool operator==(const Rect& a, const Rect& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// The widths of a window's frame on each side.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool isNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend bool operator==(const Margins& a, const Margins& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const Margins& a, const Margins& b) { return !(a == b); }
};

struct Color {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    friend bool operator==(const Color& a, const Color& b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
};

namespace colors {
constexpr Color White{255, 255, 255};
constexpr Color Red{255, 0, 0};
constexpr Color Blue{0, 0, 255};
} // namespace colors

// A font by family and pixel height. An empty family is the windows' default
// font (with its height where pixelHeight is 0); families the machine lacks
// fall back to installed ones of similar shape.
struct Font {
    std::string family;
    int pixelHeight = 0;
    bool bold = false;
    bool italic = false;
};

// Where an auto-sized control's text sits vertically in a taller box.
enum class TextLayout { Top, Bottom };

enum class MouseButton { Left, Right, Middle, Other };

// The keys whose meaning the controls decide themselves; every other key is
// Other, and its text (if any) comes with it.
enum class Key { Other, Up, Down, Left, Right, PageUp, PageDown, Home, End, Enter, Escape, Tab };

struct KeyEvent {
    Key key = Key::Other;
    std::string text; // what the key types, UTF-8; control characters included
    bool autoRepeat = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
    // Held with Ctrl, Alt or the Meta key: a shortcut rather than typing.
    bool chord() const { return control || alt || meta; }
};

// Moves an outer rectangle just enough to lie inside area; where it is larger
// than the area, its top-left corner (and with it the caption) stays inside.
Point KeptInside(const Rect& outer, const Rect& area);
// Where an outer rectangle of this size sits in the middle of the area, never
// further left or higher than the area's top-left corner.
Point CentredIn(const Size& outer, const Rect& area);

} // namespace toolkit
