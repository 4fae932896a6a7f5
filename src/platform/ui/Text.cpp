/*
 * Registers the string shown and its font size as named fields of the text type.
 */
#include "platform/ui/Text.h"

#include "platform/scene/FieldCodecs.h"

namespace engine {

struct TextFields {
    static void Declare(TypeBuilder<Text>& type) {
        type.Field("text", &Text::text_).Field("fontSize", &Text::fontSize_);
    }
};

ENGINE_DEFINE_TYPE(Text, "UI.Text") { TextFields::Declare(type); }

}  // namespace engine
