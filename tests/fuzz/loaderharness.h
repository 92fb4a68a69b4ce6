#pragma once

#include <cstddef>
#include <cstdint>

// Loads the bytes as a data file into a text, through the same path as the
// compiled-in text, and aborts if the loaded books break an invariant of the
// element tree or the book list.
void checkDataFile(const std::uint8_t *p_Data, std::size_t p_Size);

// The application object and the folder the inputs are written to, made once.
void startHarness(int *p_Argc, char ***p_Argv);
