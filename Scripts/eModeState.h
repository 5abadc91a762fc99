#pragma once

// Travels in hub events; 0 (never chosen) matches no member.
enum class eModeState : int {
    Beginner = 1,
    Advanced = 2,
    Challenge = 3,
};
