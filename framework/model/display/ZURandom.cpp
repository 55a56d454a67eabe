// The framework's random numbers, drawn from the C library's generator that each algorithm reseeds.
#include "framework/model/display/ZURandom.h"

#include <cstdlib>

uint32_t ZURand()
{
    const uint32_t first = static_cast<uint32_t>(std::rand());
    const uint32_t second = static_cast<uint32_t>(std::rand());
    return first * 65536u + second;
}

uint32_t ZURand(long seed)
{
    std::srand(static_cast<unsigned>(seed));
    return ZURand();
}

uint32_t rand_gen_formula(int n)
{
    return static_cast<uint32_t>(n) * 11863283u + 1u;
}
