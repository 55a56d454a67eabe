// Random numbers of the framework: 32-bit numbers from two draws of the C library's generator, and
// a fixed linear formula.
#pragma once

#include <cstdint>

// First draw x 65536 + second draw.
uint32_t ZURand();
// Seeds the generator first.
uint32_t ZURand(long seed);
// n x 11863283 + 1.
uint32_t rand_gen_formula(int n);
