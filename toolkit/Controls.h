// The classic controls the windows are built from. Each is created with its
// parent, its pixel place and size in the parent's client area, and a name
// (the native control carries it, and tests find it by it); it keeps its
// state and its rules here, and a native twin (its peer, made by the toolkit
// half) shows it. Every value is kept here once: what the program sets is
// pushed to the peer, and what the user edits comes back through the
// half's change events before any handler runs; only focus and what a
// window manager decides are asked of the peer. Handlers run through
// Application->Dispatch. The methods under "from the half" are the native
// events, called by the peer.
#pragma once

#include "Application.h"
#include "Peers.h"
#include "Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

// Something with a name that its owner destroys with itself.
class TComponent {
public:
    TComponent(TComponent* owner, std::string name);
    virtual ~TComponent();

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    TComponent* Owner() const { return owner_; }
    // What this one owns, in the order of creation.
    const std::vector<TComponent*>& Components() const { return components_; }

protected:
    // Destroys the owned components, the last one first.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;
};

class TControl : public TComponent {
public:
    TControl(TControl* parent, const std::string& name);
    ~TControl() override;

    TControl* Parent() const { return parent_; }
    // The window the control lies on; null for a window.
    TForm* Window() const { return window_; }
    ControlPeer* Peer() const { return peer_.get(); }

    // The place and size in the parent's client area.
    Rect Bounds() const
    {
        settleSize();
        return bounds_;
    }
    void setBounds(const Rect& bounds);
    // A window: shown (also when minimized); a control: not hidden itself.
    bool Visible() const { return visible_; }
    virtual void setVisible(bool visible);
    // Not disabled itself.
    bool Enabled() const { return enabled_; }
    // A control disabled while it has the keyboard hands it on to the next
    // one in its window's tab order, as Qt does; Windows would leave the
    // window with no focus at all, deaf to the keyboard.
    void setEnabled(bool enabled);
    const Font& font() const { return font_; }
    virtual void setFont(const Font& font);
    // The text colour, where the program chose one.
    const std::optional<Color>& TextColor() const { return textColor_; }
    void setTextColor(const Color& color);
    void SetFocus() { peer_->TakeFocus(); }
    bool Focused() const { return peer_->Focused(); }

    // What assistive technology (a screen reader) names the control by: the
    // label that stands beside it, related to it as the platform relates a
    // label to its control; or, for a control that no label names, a name
    // of its own and a description.
    void setLabelledBy(TLabel* label);
    TLabel* LabelledBy() const { return labelledBy_; }
    void setAccessibleName(const std::string& name, const std::string& description = {});
    const std::string& AccessibleName() const { return accessibleName_; }
    const std::string& AccessibleDescription() const { return accessibleDescription_; }

    // The user can reach the control: it, every control it lies on and its
    // window are shown and enabled. The input methods under "from the half"
    // ignore whatever comes while it cannot be reached, since a platform may
    // still hand a key to a window that is no longer shown (Qt on X gives
    // keys to the window it last took for the active one).
    bool ReachableByUser() const;

protected:
    // Takes the twin that the half's factory made for this control. Called
    // in the body of the control's constructor, once every member holds its
    // first value: the peer reads them. The native control is made with its
    // window's, when the window is first shown; on a window already made,
    // at once.
    template <class Peer>
    Peer* attach(std::unique_ptr<Peer> peer)
    {
        Peer* typed = peer.get();
        peer_ = std::move(peer);
        if (parent_ && parent_->nativeMade_)
            makeNative();
        return typed;
    }
    // Takes the shown flag without pushing it, where the peer shows the
    // control by a call of its own (a notebook's current page, a window
    // brought to the front).
    void keepShown(bool visible) { visible_ = visible; }
    // The native control has been made.
    bool NativeMade() const { return nativeMade_; }
    // Gives the control the size its content asks for, where it put off
    // measuring it; before its size is read.
    virtual void settleSize() const {}

private:
    friend class TForm;
    void makeNative()
    {
        peer_->MakeNative();
        nativeMade_ = true;
    }

    TControl* parent_;
    TForm* window_ = nullptr; // the window it lies on
    std::unique_ptr<ControlPeer> peer_;
    bool nativeMade_ = false;
    Rect bounds_;
    bool visible_;
    bool enabled_ = true;
    Font font_;
    std::optional<Color> textColor_;
    TLabel* labelledBy_ = nullptr;
    std::string accessibleName_;
    std::string accessibleDescription_;
};

// The text up to its first line break (LF, CR, or a Unicode line or
// paragraph separator).
std::string FirstLine(const std::string& text);

// A one-line field. Pasted text is taken only up to its first line break, as
// a classic one-line edit does (text copied from a terminal often ends in
// one, which would otherwise sit unseen in the field); it takes no drops.
class TEdit : public TControl {
public:
    TEdit(TControl* parent, const std::string& name, const Rect& bounds, const std::string& text);

    const std::string& Text() const { return text_; }
    void setText(const std::string& text);
    // Where the program put the caret after the last text it set, if it did.
    std::optional<int> PlacedCaret() const { return placedCaret_; }

    // A read-only field shows its text for selecting and copying; neither
    // typing nor pasting changes it.
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // Lets Enter in the field press a button, as a wizard's default button
    // is pressed; while the button is disabled, Enter beeps.
    void setEnterPresses(TButton* button) { enterPresses_ = button; }

    // Lets pasted text that names one file as a file manager copies it go
    // into the field as the file's path: a file: URL of a local file (a
    // file manager's Copy, by the rule drops follow), or a path in a pair of
    // double quotes (Explorer's "Copy as path"). Any other pasted text, and
    // all typed text, stays as it is.
    void setPastedFileNamesBecomePaths(bool on) { pastedFileNamesBecomePaths_ = on; }

    // from the half
    void Paste(const std::string& text);
    // True when the field has taken the key here; the field edits with any other.
    bool KeyDown(const KeyEvent& key);
    // The field's text has changed, by the user or by the program.
    void TextChanged(const std::string& text) { text_ = text; }

private:
    EditPeer* peer_;
    std::string text_;
    std::optional<int> placedCaret_;
    TButton* enterPresses_ = nullptr;
    bool pastedFileNamesBecomePaths_ = false;
    bool readOnly_ = false;
};

// A push button that Space and Enter press while it has the focus.
class TButton : public TControl {
public:
    TButton(TControl* parent, const std::string& name, const Rect& bounds, const std::string& caption);

    const std::string& Caption() const { return caption_; }
    // Presses the button as the user does.
    void Click() { peer_->ClickNatively(); }

    TNotifyEvent OnClick;

    // from the half
    void Clicked();
    // True when the button has taken the key.
    bool KeyDown(const KeyEvent& key);

private:
    ButtonPeer* peer_;
    std::string caption_;
};

class TLabel : public TControl {
public:
    // Sized to its text.
    TLabel(TControl* parent, const std::string& name, const Point& place, const std::string& caption);
    // With a fixed size.
    TLabel(TControl* parent, const std::string& name, const Rect& bounds, const std::string& caption);

    const std::string& Caption() const { return caption_; }
    // Keeps an auto-sized label fitting its new text.
    void setCaption(const std::string& caption);
    void setFont(const Font& font) override;
    TextLayout Layout() const { return layout_; }
    void setLayout(TextLayout layout);

private:
    void fitToText();
    void settleSize() const override;

    LabelPeer* peer_;
    std::string caption_;
    TextLayout layout_ = TextLayout::Top;
    bool autoSize_;
    // Measuring the text loads its font, which a window never shown would
    // never need: an auto-sized label measures it when its size is first
    // read, at the latest when its window is first shown.
    mutable bool fitPending_ = false;
};

class TPanel : public TControl {
public:
    TPanel(TControl* parent, const std::string& name, const Rect& bounds);
    // The background, where the program chose one.
    const std::optional<Color>& BackgroundColor() const { return color_; }
    void setColor(const Color& color);

private:
    PanelPeer* peer_;
    std::optional<Color> color_;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TControl* parent, const std::string& name, const Rect& bounds, const std::string& caption);

    const std::string& Caption() const { return caption_; }
    bool Checked() const { return checked_; }
    void setChecked(bool checked);

    // from the half: the box was checked or cleared, by the user or the program
    void CheckedChanged(bool checked) { checked_ = checked; }

private:
    CheckBoxPeer* peer_;
    std::string caption_;
    bool checked_ = false;
};

// A single-selection list box as the classic one: the user selects an entry
// by pressing the left button on it, or with the arrow, Home, End and Page
// keys, and has no way to clear a selection once made. Every selection the
// user makes fires OnClick.
class TListBox : public TControl {
public:
    TListBox(TControl* parent, const std::string& name, const Rect& bounds, int itemHeight = 13);

    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // The height of each entry.
    int ItemHeight() const { return itemHeight_; }
    void AddItem(const std::string& text);
    void setItem(int index, const std::string& text);
    void Clear();

    // The selected entry, or -1 when none is.
    int ItemIndex() const { return itemIndex_; }
    // Selects an entry (-1: none) without telling OnClick.
    void setItemIndex(int index);

    // Fired when the user selects an entry, by mouse or keyboard.
    TNotifyEvent OnClick;
    // Fired by a double-click anywhere in the list.
    TNotifyEvent OnDblClick;

    // Lets Enter in the list do what a double-click does, for users of the
    // keyboard alone; Enter then never goes on to the window.
    void setEnterActsAsDoubleClick(bool on) { enterActsAsDoubleClick_ = on; }

    // from the half: a press or a double-click, on an entry (-1: on none)
    void MouseDown(MouseButton button, int row);
    void DoubleClicked(MouseButton button, int row);
    // True when the list has taken the key; any other goes on to the window
    // (Tab, shortcuts, the default button).
    bool KeyDown(const KeyEvent& key);

private:
    void selectByUser(int row);

    ListBoxPeer* peer_;
    int itemHeight_;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    bool enterActsAsDoubleClick_ = false;
};

// A drop-down list with an editable text field. Text typed into the field
// that the entry matcher finds equal to an entry selects the first such
// entry and shows the entry's spelling; any other typed text leaves no entry
// selected. Without a matcher, typed text must equal an entry exactly.
class TComboBox : public TControl {
public:
    TComboBox(TControl* parent, const std::string& name, const Rect& bounds, int itemHeight = 13);

    using EntryMatcher = std::function<bool(const std::string& entry, const std::string& typed)>;
    void setEntryMatcher(EntryMatcher matcher) { matcher_ = std::move(matcher); }

    // Adds entries in one insertion.
    void AddItems(const std::vector<std::string>& items);
    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // The height of each entry of the drop-down list.
    int ItemHeight() const { return itemHeight_; }

    // The selected entry, or -1 when none is (the text field may still show text).
    int ItemIndex() const { return itemIndex_; }
    // Selects an entry and shows its text; -1 selects none and empties the field.
    void setItemIndex(int index);
    // What the text field shows.
    const std::string& Text() const { return text_; }
    // Shows a text with no entry selected.
    void setText(const std::string& text);

    // from the half
    void TextEdited(const std::string& text); // by the user
    void EntryShown(int index);               // the field shows this entry (chosen from the list, say)
    void TextShown(const std::string& text);  // the field's text has changed, by any means
    void Paste(const std::string& text);

private:
    // The first entry that text names, or -1.
    int matchingEntry(const std::string& text) const;

    ComboBoxPeer* peer_;
    int itemHeight_;
    EntryMatcher matcher_;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string text_;
};

class TForm;

// A page of a notebook: the parent of the controls on it.
class TTabPage : public TControl {
public:
    TTabPage(TTabbedNotebook* notebook, const std::string& caption);
    const std::string& Caption() const { return Name(); }

private:
    friend class TTabbedNotebook;
    // Only the notebook's current page is shown.
    void shownAsCurrent(bool current) { keepShown(current); }
};

// A notebook whose pages the user turns with the tabs: a click on a tab; on
// the tab strip, which takes the keyboard, the arrow keys (Left and Up back,
// Right and Down on); and from anywhere in its window, Ctrl+Tab and
// Ctrl+PageDown to the next page, Ctrl+Shift+Tab and Ctrl+PageUp to the one
// before, round from the last to the first.
class TTabbedNotebook : public TControl {
public:
    TTabbedNotebook(TControl* parent, const std::string& name, const Rect& bounds,
                    const std::vector<std::string>& pages);
    ~TTabbedNotebook() override;

    TTabPage* Page(int index) const { return pages_.at(static_cast<size_t>(index)); }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Where the page is among the pages, or -1.
    int IndexOfPage(const TTabPage* page) const;
    // The page in front, or -1 for a notebook without pages.
    int PageIndex() const { return pageIndex_; }
    void setPageIndex(int index);

    // from the half
    // The user has brought a page to the front (a click on its tab).
    void PageChanged(int index);
    // A key on the tab strip; true when taken.
    bool KeyDown(const KeyEvent& key);
    // A key for any control of the notebook's window, before that control
    // has it; true when taken.
    bool WindowKey(const KeyEvent& key);

private:
    // Turns to a page as the user does: the keyboard, on a control of the
    // page going out of sight, goes to the tab strip.
    void turnTo(int page);

    friend class TTabPage;
    // A page being made joins the notebook first, so that its peer finds it.
    void addPage(TTabPage* page);
    void showPage(int index);

    TabbedNotebookPeer* peer_;
    std::vector<TTabPage*> pages_;
    int pageIndex_ = -1;
};

// A message-driven timer on the UI thread. It ticks also while its window is
// hidden and while a modal box is open; its shortest period is 10 ms.
class TTimer : public TComponent {
public:
    TTimer(TComponent* owner, const std::string& name, int interval, bool enabled);
    ~TTimer() override;

    static constexpr int ShortestInterval = 10;

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int Interval() const { return interval_; }
    // A new period, from now on when the timer runs.
    void setInterval(int interval);

    TNotifyEvent OnTimer;

    // from the half
    void Tick();

private:
    std::unique_ptr<TimerPeer> peer_;
    int interval_;
    bool enabled_ = false;
};

} // namespace toolkit
