/*
 * Reads an enum field from a name or an integer and writes it as a name where there is one. A
 * name's position in the table is the value, so the enumerators must run 0, 1, 2 and on without
 * gaps. HasEnumNames picks the branches at compile time, because EnumNames has no definition for
 * an enum without names.
 */
#pragma once
#include <limits>
#include <string_view>
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/scene/EnumNames.h"

namespace engine {

// Any enum: by declared name when the enum has ENGINE_ENUM_NAMES, or by integer value.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E, void> : PlainFieldCodec<E> {
    static const char* Name() { return "enum"; }

    static void Load(const nlohmann::json& value, E& target, LoadContext& context) {
        // Only a JSON integer counts: 2 is taken, while 2.0 is a float and falls through to the
        // failure.
        if (value.is_number_integer()) {
            target = static_cast<E>(CheckedNumber(value.get<int64_t>(), context));
            return;
        }
        if constexpr (HasEnumNames<E>) {
            if (value.is_string()) {
                const auto names = EnumNames<E>::names();
                for (size_t index = 0; index < names.size(); ++index) {
                    if (value.get<std::string_view>() == names[index]) {
                        target = static_cast<E>(index);
                        return;
                    }
                }
            }
            // Reached by an unknown name as well as by a value of another kind.
            context.Fail("expected one of " + NameList());
        } else {
            context.Fail("expected an integer");
        }
    }

    static nlohmann::json Save(const E& value) {
        const auto number = static_cast<int64_t>(value);
        if constexpr (HasEnumNames<E>) {
            const auto names = EnumNames<E>::names();
            // A number outside the table has no name and is written as it is.
            if (number >= 0 && number < int64_t(names.size())) return names[size_t(number)];
        }
        return number;
    }

private:
    static int64_t CheckedNumber(int64_t number, LoadContext& context) {
        using Underlying = std::underlying_type_t<E>;
        if constexpr (HasEnumNames<E>) {
            // With three names, 0 to 2 pass and 3 fails.
            if (number < 0 || number >= int64_t(EnumNames<E>::names().size()))
                context.Fail("expected one of " + NameList());
        } else if (number < int64_t(std::numeric_limits<Underlying>::min()) ||
                   uint64_t(number) > uint64_t(std::numeric_limits<Underlying>::max())) {
            context.Fail("integer out of range");
        }
        return number;
    }

    static std::string NameList() {
        std::string list;
        const auto names = EnumNames<E>::names();
        for (size_t index = 0; index < names.size(); ++index) {
            // Three names give, for example, "Finding" (0), "Computer" (1) or "Key" (2).
            if (index > 0) list += index + 1 == names.size() ? " or " : ", ";
            list += std::string("\"") + names[index] + "\" (" + std::to_string(index) + ")";
        }
        return list;
    }
};

}  // namespace engine
