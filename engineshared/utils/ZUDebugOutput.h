// Formatted debug text on standard output, for the engine's ad-hoc traces.
#pragma once

// printf-style; returns the number of characters written (negative on an output error).
int MyOutputDebugString(const char* format, ...) __attribute__((format(printf, 1, 2)));
