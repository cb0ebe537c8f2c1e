// A top-level window: caption, border, place and size as the classic
// windows had them, shown and hidden but never destroyed while the program runs.
#pragma once

#include "Controls.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

enum class FormPosition {
    Designed,     // at the place given
    ScreenCenter, // centred on the screen by the outer size when first shown
};

class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    TNotifyEvent OnCreate;

    // Lets the window take a single local file dropped on it (from a file
    // manager) and hands its path to the handler; every other drop (several
    // files, a folder, a remote address, text) is refused.
    void setOnDropFile(std::function<void(const std::string& path)> handler);

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const { return borderStyle_; }
    // What the window is to a screen reader: a frame unless said otherwise.
    WindowRole Role() const { return role_; }
    void setRole(WindowRole role);
    void setPosition(FormPosition position) { position_ = position; }
    // The window's outer (frame) top-left corner on the screen: where the
    // window manager has put it, or where it will be.
    void setPlace(int left, int top);
    Point Place() const;
    // The place the program gave, if it gave one.
    const std::optional<Point>& PlaceGiven() const { return place_; }
    void setClientSize(int width, int height);
    Size ClientSize() const { return clientSize_; }
    // The size including the frame, applied once the frame is known.
    void setOuterSize(int width, int height);
    // Makes the second control follow the first one when Tab is pressed.
    void setTabOrder(TControl* first, TControl* second);
    // The pairs given to setTabOrder, in their order.
    const std::vector<std::pair<TControl*, TControl*>>& TabOrder() const { return tabOrder_; }
    // Takes drops: there is a handler for a dropped file.
    bool AcceptsDrops() const { return static_cast<bool>(onDropFile_); }
    // The control that Tab goes to from this one: the next that takes the
    // keyboard and that the user can reach, in the order the controls were
    // made in as setTabOrder changed it, going round; null when none is.
    TControl* NextTabStop(const TControl* from) const;

    // Shows the window, restoring it when minimized, and brings it to the front.
    void Show();
    // Makes the native window and the native controls on it, each from its
    // control's current state, unless they are made: when the window is
    // first shown, or sooner when its native window is asked for.
    void MakeNativeWindows();
    void Hide() { setVisible(false); }
    void setVisible(bool visible) override;
    // Closes the window as its close button does.
    void Close() { peer_->RequestClose(); }
    bool Minimized() const { return peer_->Minimized(); }
    void Activate() { peer_->GiveKeyboard(); }

    // The frame the window manager has put around the window; empty until
    // the window is framed, and always without a window manager.
    Margins FrameMargins() const { return peer_->WindowFrame(); }

    // from the half
    // The window is about to appear: the first time, it is placed (by its
    // frame, kept on the screen).
    void Appearing();
    void Appeared();
    void Hidden();
    void Activated();
    // The client area has a new size (the user resized the window, say).
    void Resized(const Size& client) { clientSize_ = client; }
    // A close request from the frame or from Close(); closing hides a window,
    // and closing the main window also ends the run.
    void CloseRequested();
    bool AcceptsDrop(const DropData& data) const;
    // True when the drop was taken.
    bool Dropped(const DropData& data);
    // A key for any control of the window, before that control has it (the
    // notebooks' page keys); true when taken.
    bool PreviewKey(const KeyEvent& key);

    // Notebooks on the window, whose page keys work from anywhere in it.
    void addNotebook(TTabbedNotebook* notebook) { notebooks_.push_back(notebook); }
    void removeNotebook(TTabbedNotebook* notebook);

private:
    // Size, centring and keeping on the screen, for a frame of these margins.
    void place(const Margins& frame);
    // A frame like the one this window will get: that of another window of
    // the program already framed, preferring one of the same border.
    Margins expectedFrame() const;
    void watchForFrame();

    void pushClientSize();

    friend class TControl;

    FormPeer* peer_;
    // Every control on the window, in the order they were made.
    std::vector<TControl*> controls_;
    std::function<void(const std::string& path)> onDropFile_;
    std::string caption_;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    WindowRole role_ = WindowRole::Frame;
    std::optional<Point> place_;
    Size clientSize_;
    FormPosition position_ = FormPosition::Designed;
    Size outerSize_;
    bool placed_ = false;
    bool appearingFirstTime_ = false;
    Margins placedFor_;
    TTimer frameWatch_;
    int frameWatchTicks_ = 0;
    std::vector<TTabbedNotebook*> notebooks_;
    std::vector<std::pair<TControl*, TControl*>> tabOrder_; // setTabOrder's pairs, in turn
};

// Makes the native windows of the window a control lies on (or is), as
// TForm::MakeNativeWindows: for a half asked for a native window.
void MakeNativeWindowsOf(const TControl* control);

} // namespace toolkit
