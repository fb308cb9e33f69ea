#pragma once
// The number text of the files (see NumberText) written straight into a caller's buffer. A full
// graph file holds some ninety thousand numbers; appending each to a growing byte array cost
// more than making it.

namespace velora::files {

// The longest text: sign, one digit, ".", 14 digits, "E", exponent sign, 4 exponent digits.
inline constexpr int MaxNumberTextLength = 23;

// Writes the text of v at out and returns its end. The MaxNumberTextLength bytes at out must be
// free: a shorter text may still write past its end within them.
char* WriteNumberText(char* out, double v);

}  // namespace velora::files
