/*
 * Passes each call on to whichever store is current, so game code needs no store of its own at
 * hand. While none is installed, Current hands out one shared in-memory store instead. Values
 * written there are not carried over to a store installed later.
 */
#include "platform/prefs/Prefs.h"

#include <memory>

#include "platform/prefs/PreferenceRevision.h"

namespace engine {

namespace {

PreferenceStore* current = nullptr;

PreferenceStore& Fallback() {
    // Built on the first call and kept until the process exits, so its values are there again
    // after SetCurrent(nullptr).
    static const std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    return *store;
}

}  // namespace

PreferenceStore* Prefs::Current() { return current != nullptr ? current : &Fallback(); }

void Prefs::SetCurrent(PreferenceStore* store) {
    current = store;
    // Reads may now give other values although no store has changed, so anything kept from earlier
    // reads must be fetched again.
    PreferenceRevision::Note();
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current()->GetInt(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Current()->SetInt(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return Current()->GetFloat(key, defaultValue); }

void Prefs::SetFloat(std::string_view key, float value) { Current()->SetFloat(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current()->GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Current()->SetString(key, value); }

bool Prefs::HasKey(std::string_view key) { return Current()->HasKey(key); }

void Prefs::DeleteKey(std::string_view key) { Current()->DeleteKey(key); }

void Prefs::DeleteAll() { Current()->DeleteAll(); }

// Called during a frame, so it must not wait for a lock; what is not saved now is saved later.
void Prefs::Save() { Current()->CommitFrame(); }

}  // namespace engine
