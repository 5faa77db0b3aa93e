// The entry of argwright-doc.
#include "doc_run.h"

int main(int argc, char **argv) { return argwright_doc_main(argc, argv); }
