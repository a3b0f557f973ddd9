#pragma once
#include <string>

#include "platform/core/BaseBehaviour.h"

namespace lf {

class Label;

// Replaces its label's English default with the localised text for `key` whenever enabled.
class LocalizeOnEnable : public BaseBehaviour {
public:
    std::string key;             // scene-set
    Label* textField = nullptr;  // scene-set, else the label on this object

    Label* TextField();

protected:
    void OnEnable() override;
};

}  // namespace lf
