/*
 * Expands one key list three times, with a different macro each time, into the enumerators, their
 * count and their names. All three keep the list's order, so a key's number is also its bit in
 * ButtonStates and its index in the name table. Inserting or moving a key renumbers those after
 * it.
 */
#pragma once
#include <optional>
#include <string_view>

#include "platform/scene/EnumNames.h"

// Every key the engine knows, in one list so that the enum and its names cannot drift apart.
// clang-format off
#define ENGINE_KEY_CODES(KEY)                                                                      \
    KEY(None)                                                                                      \
    KEY(Backspace) KEY(Tab) KEY(Return) KEY(Escape) KEY(Space) KEY(Delete)                         \
    KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4)                                    \
    KEY(Alpha5) KEY(Alpha6) KEY(Alpha7) KEY(Alpha8) KEY(Alpha9)                                    \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M)     \
    KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)     \
    KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4)                               \
    KEY(Keypad5) KEY(Keypad6) KEY(Keypad7) KEY(Keypad8) KEY(Keypad9) KEY(KeypadEnter)              \
    KEY(UpArrow) KEY(DownArrow) KEY(RightArrow) KEY(LeftArrow)                                     \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12) \
    KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) KEY(RightAlt)
// clang-format on

namespace engine {

// Values run from 0 without gaps: None is 0, Backspace 1, Tab 2.
enum class KeyCode {
#define ENGINE_KEY_ENUMERATOR(name) name,
    ENGINE_KEY_CODES(ENGINE_KEY_ENUMERATOR)
#undef ENGINE_KEY_ENUMERATOR
};

// Each entry adds one, so a list of three would expand to 0 +1 +1 +1 = 3. None is counted too,
// which keeps every listed key below the count and inside the bitsets sized by it.
#define ENGINE_KEY_COUNTER(name) +1
inline constexpr int kKeyCodeCount = 0 ENGINE_KEY_CODES(ENGINE_KEY_COUNTER);
#undef ENGINE_KEY_COUNTER

// "LeftShift", "G", "KeypadEnter"...; empty for a value outside the list.
std::string_view KeyCodeName(KeyCode key);
// Gives nullopt for a name that is not in the list.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine

// The # makes a string of the key's token, so KEY(F1) becomes "F1" followed by the comma that
// separates entries.
#define ENGINE_KEY_NAME(name) #name,
ENGINE_ENUM_NAMES(engine::KeyCode, ENGINE_KEY_CODES(ENGINE_KEY_NAME));
#undef ENGINE_KEY_NAME
