#include "Scripts/Menu_UI_Controllers.h"

#include <string>

void Menu_UI_Controllers::registerStatics(engine::StaticValues& statics) {
    statics.add("Menu_UI_Controllers.modeSelectionState",
                [] { return std::to_string(static_cast<int>(modeSelectionState)); });
}
