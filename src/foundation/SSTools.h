#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

// Short-lived on-screen text messages (toasts) made from the "Message" template.
class SSTools : public engine::Component {
    ENGINE_TYPE(SSTools, engine::Component)
public:
    enum class Position { top = 0, bottom = 1, center = 2, NoInternet = 3 };
    enum class Time { threeSecond = 0, twoSecond = 1, oneSecond = 2 };

    // The copy is named "Message(Clone)" and is destroyed after `time` of game time.
    static void ShowMessage(const std::string& msg, Position position, Time time);

private:
    // Seconds of game time a toast stays for.
    static float ToastDelay(Time time);
    static void SetPosition(engine::RectTransform& rectTransform, Position position);
    static void RemoveClone(engine::GameObject& clone, Time time);
};
