// A part above it.
#include "low.h"
