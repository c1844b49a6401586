// A window that hosts gadgets as a dialog would, and writes down what they and its child windows notify.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/gadget.h"

class TestHost : public GadgetHost, NonCopyable {
public:
    struct Notification {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    explicit TestHost(RECT place = RectAt(40, 40, 400, 300));
    ~TestHost();

    Gadget& Add(GadgetKind kind, RECT rect, uint32_t style, TextOrId text = nullptr);
    HWND AddWindow(const char* className, const RECT& rect, DWORD style = 0, const char* text = "");

    LRESULT Send(Gadget& gadget, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendText(Gadget& gadget, UINT message, int index, const char* text);
    std::string TextOf(Gadget& gadget);

    // These arrive through the window, as the user's input does.
    void Focus(Gadget* gadget);
    void Key(KeyCode code);
    void Type(std::string_view text);
    void Mouse(UINT message, POINT point, WPARAM keys = 0);
    void Click(POINT point, WPARAM keys = 0);

    /// Runs the message loop until the condition holds. False after a long wait.
    bool PumpUntil(const std::function<bool()>& condition);

    /// The notifications of one kind since the last call, which forgets all others too.
    std::vector<Notification> Take(UINT message);
    std::vector<int> TakeCodes();

    std::vector<Notification> heard;
    std::function<LRESULT(const Notification&)> onNotify;
    int background = COLOR_BTNFACE;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT OnNotify(GadgetHost& host, Gadget& gadget, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Hear(const Notification& notification);
    Gadget* Recipient(UINT message, LPARAM lParam);
    void Paint();

    std::vector<Gadget*> gadgets_;
    Gadget* focused_ = nullptr;
    int nextId_ = 100;
};

using Codes = std::vector<int>;

/// The wParam of a turn of the wheel; positive notches go towards the user.
constexpr WPARAM WheelTurn(int notches) {
    return MAKEWPARAM(0, -notches * WHEEL_DELTA);
}
