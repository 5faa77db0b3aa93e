// A part that reaches up.
#include "high.h"
