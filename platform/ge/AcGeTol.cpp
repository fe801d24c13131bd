/*
 * Defines the shared default tolerance, 1e-10 for points and 1e-12 for vectors.
 */
#include "ge/AcGeTol.h"

AcGeTol AcGeContext::gTol;
