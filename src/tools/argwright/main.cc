// The tool's entry.
#include "argwright.h"

int main(int argc, char **argv) { return argwright_main(argc, argv); }
