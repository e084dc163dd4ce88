#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "ui/components.h"

namespace ui {

enum class CloseAction { None, Hide, Free, Minimize };

// Modal results as the classic library numbers them.
enum ModalResultValue { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class Form : public Control {
  public:
    explicit Form(Application& app);
    ~Form() override;
    const char* ClassName() const override { return className_.c_str(); }
    // Page forms name their class (TBr1, TForm1 ...); the layout file sets it too.
    void SetClassName(const String& c) { className_ = c; }

    Application& App() const { return app_; }

    // Components owned by this form, in creation order.
    const std::vector<Component*>& Components() const { return order_; }
    Component* FindComponent(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }
    // Like Find, but throws std::runtime_error naming the form and the component when there is
    // no component of that name and class: layouts and page code must agree.
    template <class T>
    T& Get(std::string_view name) const {
        T* c = Find<T>(name);
        if (!c)
            throw std::runtime_error("form " + Name() + ": no " + std::string(name) +
                                     " of the expected class");
        return *c;
    }
    // Creates a component owned by this form.
    template <class T, class... A>
    T* Create(A&&... args) {
        auto c = std::make_unique<T>(this, std::forward<A>(args)...);
        T* raw = c.get();
        Adopt(std::move(c));
        return raw;
    }
    // Takes a component made for this form (its owner) into the form's list, last in creation
    // order, and tells the view.
    void Adopt(std::unique_ptr<Component> c);
    // Frees a component at once (controls built at run time); its children go with it.
    void DestroyComponent(Component* c);

    // Outer size = client size + frame (4 each side) + caption (19) + menu (19 when present).
    int ClientW() const { return clientW_; }
    int ClientH() const { return clientH_; }
    int ClientWidth() const override { return clientW_; }
    int ClientHeight() const override { return clientH_; }
    void SetClientSize(int w, int h);
    void SetBounds(int left, int top, int width, int height) override;
    int FrameWidth() const;
    int FrameHeight() const;

    BorderStyle Border() const { return border_; }
    void SetBorder(BorderStyle b);
    bool SystemMenu() const { return systemMenu_; }
    void SetSystemMenu(bool v);
    bool MinimizeBox() const { return minimizeBox_; }
    void SetMinimizeBox(bool v);
    // Whether the title bar shows a minimise button: a dialog frame only with its minimise box,
    // a single or sizeable frame always, as the classic library's default title bar buttons.
    bool MinimizeButton() const {
        return border_ != BorderStyle::None && (minimizeBox_ || border_ != BorderStyle::Dialog);
    }
    // Centred on the screen when first shown.
    bool CenterOnScreen() const { return centerOnScreen_; }
    void SetCenterOnScreen(bool v);
    MainMenu* Menu() const { return menu_; }
    void SetMenu(MainMenu* m);
    const String& Icon() const { return icon_; }
    void SetIcon(const String& name);

    // Form events.
    NotifyEvent OnCreate, OnShow, OnActivate, OnHide, OnDestroy;
    std::function<void(Component*, bool& canClose)> OnCloseQuery;
    std::function<void(Component*, CloseAction& action)> OnClose;

    // Raises OnCreate; the constructor of a page form calls it when its controls exist.
    void Created();
    // Raises OnDestroy once, while the whole form (a derived page too) still exists. Whoever
    // frees a form calls it first; the destructor calls it only for a form freed otherwise.
    void Destroying();
    void ShowForm();  // Show: visible, OnShow, OnActivate
    void HideForm();
    // Asks OnCloseQuery, then OnClose; hides (or releases, by the action) the form.
    // Returns true when the form closed.
    bool Close();
    // Destroyed after the current event, never on the spot.
    void Release();
    bool Released() const { return released_; }
    void BringToFront();
    bool IsShown() const { return visible_; }

    // Setting a result other than mrNone ends a modal loop of this form.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r);
    bool InModal() const { return modal_; }
    int ShowModal();

    // Called by the view when the respondent closes the window by its title bar.
    void CloseByTitleBar() { Close(); }

  private:
    friend class Component;
    friend class Control;
    void Unregister(Component* c);
    void Renamed(Component* c, const String& oldName, const String& newName);

    // Names compared on A-Z without case, without making copies.
    struct HashAZ {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            // 64-bit FNV-1a, also where size_t is 32 bits wide.
            std::uint64_t h = 1469598103934665603ull;
            for (char ch : s) {
                if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
                h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
            }
            return static_cast<std::size_t>(h);
        }
    };
    struct EqualAZ {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept {
            return SameTextAZ(a, b);
        }
    };

    Application& app_;
    String className_ = "TForm";
    std::vector<Component*> order_;
    std::vector<std::unique_ptr<Component>> owned_;
    // Keys are copies of the names, so no rename or free can leave a key behind.
    std::unordered_map<String, Component*, HashAZ, EqualAZ> byName_;
    int clientW_ = 0, clientH_ = 0;
    BorderStyle border_ = BorderStyle::Dialog;
    bool systemMenu_ = true, minimizeBox_ = false, centerOnScreen_ = false;
    MainMenu* menu_ = nullptr;
    String icon_;
    int modalResult_ = mrNone;
    bool released_ = false, modal_ = false, destroying_ = false, destroyRaised_ = false;
};

}  // namespace ui
