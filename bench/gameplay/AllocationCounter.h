#pragma once

/// Calls of the global operator new so far in this program (the benchmark replaces it to count them).
long long allocationCount();
