#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiText.h"

/// Sits on a garage vehicle: whenever the vehicle is put on show, its name appears on the garage's label.
class VehicleNamePlate : public engine::Component {
public:
    engine::Handle<engine::UiText> label;
    std::string displayName;

    void OnEnable() override;
};
