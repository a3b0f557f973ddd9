/*
 * The label's current text serves as Translate's default, so a later enable passes in the earlier
 * result.
 */
#include "ui/LocalizeOnEnable.h"

#include "core/ExtensionMethods.h"
#include "platform/ui/Label.h"

namespace lf {

Label* LocalizeOnEnable::TextField() {
    if (!textField) textField = GetComponent<Label>();
    return textField;
}

void LocalizeOnEnable::OnEnable() {
    if (Label* label = TextField()) label->Text = Translate(label->Text, key);
}

}  // namespace lf
