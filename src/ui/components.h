#pragma once
// The component layer: forms and controls as plain objects that keep their state and raise
// their events. The Qt view draws them; headless, tests and the scenario driver act on them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/metrics.h"
#include "ui/str.h"

namespace ui {

class Form;
class Control;
class Application;

class Component;
using NotifyEvent = std::function<void(Component* sender)>;
using KeyPressEvent = std::function<void(Component* sender, char& key)>;

enum class Alignment { Left, Right, Center };
enum class Align { None, Top, Bottom, Left, Right, Client };
enum class BevelCut { None, Lowered, Raised };
enum class BorderStyle { None, Single, Dialog, Sizeable };
enum class Cursor { Default, HourGlass };

class Component {
  public:
    explicit Component(Form* owner);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual const char* ClassName() const = 0;

    const String& Name() const { return name_; }
    // Refuses (throws std::invalid_argument) a name that another component of the owner has.
    void SetName(const String& name);
    int32_t Tag() const { return tag_; }
    void SetTag(int32_t t) { tag_ = t; }
    Form* Owner() const { return owner_; }
    // Whether the owner has taken this component into its list (Form::Adopt).
    bool Adopted() const { return adopted_; }

  protected:
    friend class Form;
    // Every setter of something the view draws calls this, and only the setters do.
    void Changed();

    Form* owner_;

  private:
    String name_;
    int32_t tag_ = 0;
    bool adopted_ = false;
};

class Control : public Component {
  public:
    Control(Form* owner, Control* parent);
    ~Control() override;

    Control* Parent() const { return parent_; }
    void SetParent(Control* p);
    const std::vector<Control*>& Children() const { return children_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Enabled, and every parent enabled too.
    bool EffectivelyEnabled() const;
    // Visible, and every parent visible too (the form's own visibility not counted).
    bool Showing() const;

    const String& Caption() const { return caption_; }
    virtual void SetCaption(const String& s);
    // Edits call their caption Text; both names mean the same value.
    const String& Text() const { return caption_; }
    void SetText(const String& s) { SetCaption(s); }

    const String& Hint() const { return hint_; }
    void SetHint(const String& s);
    const Font& GetFont() const { return font_; }
    virtual void SetFont(const Font& f);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a);
    Align GetAlign() const { return align_; }
    void SetAlign(Align a);
    unsigned Color() const { return color_; }
    void SetColor(unsigned c);
    bool ParentColor() const { return parentColor_; }

    NotifyEvent OnClick;
    // A click by the respondent (or the script): raises OnClick when the control is enabled.
    virtual void Click();
    // Raises OnClick without the enabled check (for code that clicks on purpose).
    void DoClick();

    // Client size of a container (controls have no frame in this layer; forms do).
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }

  protected:
    friend class Form;
    virtual void ParentResized() {}
    void RealignChildren();

    Control* parent_;
    std::vector<Control*> children_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true, parentColor_ = true;
    String caption_, hint_;
    Font font_;
    Alignment alignment_ = Alignment::Left;
    Align align_ = Align::None;
    unsigned color_ = 0xC0C0C0;
};

class Label : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TLabel"; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    // Word wrap as a column heading breaks: also after "/" and "-", and a word too long for
    // the width with a hyphen (WrapHeading). The caption itself stays as it is.
    bool HeadingWrap() const { return headingWrap_; }
    void SetHeadingWrap(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) {
        transparent_ = v;
        Changed();
    }
    void SetCaption(const String& s) override;
    void SetFont(const Font& f) override;
    void SetBounds(int left, int top, int width, int height) override;
    // The lines as drawn at the current width.
    std::vector<String> Lines() const;
    // Recomputes the size from the text when AutoSize is on.
    void AdjustBounds();

  private:
    bool autoSize_ = true, wordWrap_ = false, headingWrap_ = false, transparent_ = false,
         adjusting_ = false;
};

class Panel : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TPanel"; }
    BevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(BevelCut b);
    BevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(BevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    // A single border line.
    bool Border() const { return border_; }
    void SetBorder(bool b);

  private:
    BevelCut bevelOuter_ = BevelCut::Raised;
    BevelCut bevelInner_ = BevelCut::None;
    int bevelWidth_ = 1;
    bool border_ = false;
};

class GroupBox : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TGroupBox"; }
};

class Button : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TButton"; }
    // Enter presses the default button, Escape the cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v);
    // Set on the form when clicked; 0 sets nothing.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    void Click() override;

  private:
    bool default_ = false, cancel_ = false;
    int modalResult_ = 0;
};

// The bitmap OK button: a button whose kind sets the form's modal result to OK.
class BitBtn : public Button {
  public:
    BitBtn(Form* owner, Control* parent) : Button(owner, parent) {
        SetModalResult(1);
        SetDefault(true);
    }
    const char* ClassName() const override { return "TBitBtn"; }
};

class CheckBox : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TCheckBox"; }
    bool Checked() const { return checked_; }
    // A change of state raises OnClick, as a click does.
    void SetChecked(bool v);
    void Click() override;  // toggles

  private:
    bool checked_ = false;
};

class RadioButton : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TRadioButton"; }
    bool Checked() const { return checked_; }
    // Setting true unchecks the siblings of the same parent and raises OnClick;
    // setting false raises nothing.
    void SetChecked(bool v);
    void Click() override;  // checks

  private:
    bool checked_ = false;
};

class Edit : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TEdit"; }
    // 0 = no limit beyond 255. A shorter limit cuts the text at once.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    KeyPressEvent OnKeyPress;
    NotifyEvent OnChange;
    void SetCaption(const String& s) override;
    // A typed key: through OnKeyPress (which may drop it by setting it to 0), then the
    // maximum length. Backspace (8) removes the last character.
    void TypeKey(char key);
    void TypeText(std::string_view keys);
    // For a view that edits at a caret: the keys that typing `keys` in place of `replacing`
    // selected characters would put in, each through OnKeyPress and then the maximum length
    // (the selection making room). A Backspace (8) that OnKeyPress keeps is kept; other
    // control keys are not. Empty when the edit takes no input. The view puts the kept keys in
    // and then sets the resulting text.
    String FilterTyped(std::string_view keys, std::size_t replacing);

  private:
    int maxLength_ = 0;
    bool readOnly_ = false;
};

// The scroll box's vertical bar; the box changes it through its own setters.
struct ScrollBar {
    int Position = 0;
    int Range = 0;  // height of the content
    int Increment = 8;
    bool Visible = false;
};

class ScrollBox : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TScrollBox"; }
    const ScrollBar& VertScrollBar() const { return bar_; }
    // The step of one scroll line in pixels.
    void SetIncrement(int pixels);
    // Height of the content: the lowest bottom edge of the children (in content coordinates).
    int ContentHeight() const;
    // Updates range and visibility from the content; keeps the position within range.
    void UpdateScrollRange();
    int MaxPosition() const;
    void SetScrollPosition(int pos);
    void ScrollBy(int lines);  // lines * Increment
    NotifyEvent OnScroll;
    bool BorderSingle() const { return borderSingle_; }
    void SetBorderSingle(bool v);

  private:
    ScrollBar bar_;
    bool borderSingle_ = true;
};

class Bevel : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TBevel"; }
    enum class Shape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };
    Shape GetShape() const { return shape_; }
    void SetShape(Shape s);
    bool Raised() const { return raised_; }
    void SetRaised(bool v);

  private:
    Shape shape_ = Shape::Box;
    bool raised_ = false;
};

class Image : public Control {
  public:
    using Control::Control;
    const char* ClassName() const override { return "TImage"; }
    // The name of a picture resource.
    const String& Picture() const { return picture_; }
    void SetPicture(const String& name);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Center() const { return center_; }
    void SetCenter(bool v);

  private:
    String picture_;
    bool stretch_ = false, center_ = false;
};

// Components without a place on the screen.
class NonVisual : public Component {
  public:
    using Component::Component;
};

class MenuItem : public NonVisual {
  public:
    MenuItem(Form* owner, MenuItem* parentItem);
    const char* ClassName() const override { return "TMenuItem"; }
    const String& Caption() const { return caption_; }
    void SetCaption(const String& s);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool IsSeparator() const { return caption_ == "-"; }
    MenuItem* ParentItem() const { return parentItem_; }
    const std::vector<MenuItem*>& Items() const { return items_; }
    NotifyEvent OnClick;
    void Click();

  private:
    MenuItem* parentItem_;
    std::vector<MenuItem*> items_;
    String caption_;
    bool enabled_ = true, visible_ = true;
};

class MainMenu : public NonVisual {
  public:
    using NonVisual::NonVisual;
    const char* ClassName() const override { return "TMainMenu"; }
    // The top-level items.
    const std::vector<MenuItem*>& Items() const { return items_; }
    void Add(MenuItem* item);

  private:
    std::vector<MenuItem*> items_;
};

class Timer : public NonVisual {
  public:
    explicit Timer(Form* owner);
    ~Timer() override;
    const char* ClassName() const override { return "TTimer"; }
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    NotifyEvent OnTimer;
    void Fire();

  private:
    int interval_ = 1000;
    bool enabled_ = true;
};

class OpenDialog : public NonVisual {
  public:
    using NonVisual::NonVisual;
    const char* ClassName() const override { return "TOpenDialog"; }
    String Title, DefaultExt, Filter;
    std::string FileName;  // native path, UTF-8
    bool OverwritePrompt = false, FileMustExist = false, PathMustExist = false,
         HideReadOnly = false, NoReadOnlyReturn = false;
    virtual bool IsSave() const { return false; }
    // Runs the dialog through the application's service; false when cancelled.
    bool Execute();
};

class SaveDialog : public OpenDialog {
  public:
    using OpenDialog::OpenDialog;
    const char* ClassName() const override { return "TSaveDialog"; }
    bool IsSave() const override { return true; }
};

}  // namespace ui
