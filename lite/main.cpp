// The entry of the programs on the minimal layer.
#include "lite_state.h"

int main(int argc, char **argv) { return liteplat::run(argc, argv); }
