/*
 * Writes the stored name into the label, if one is set.
 */
#include "Scripts/VehicleNamePlate.h"

void VehicleNamePlate::OnEnable() {
    if (label) label->setText(displayName);
}
