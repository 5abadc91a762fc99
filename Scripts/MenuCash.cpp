/*
 * Reads the stored cash and formats it, so 500 becomes "$   :   500".
 */
#include "Scripts/MenuCash.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

int MenuCash::spendable(engine::Engine& engine) { return engine.get<engine::PrefsStore>().getInt("cash"); }

std::string MenuCash::label(int cash) { return "$   :   " + std::to_string(cash); }
