#include "run/run.hpp"

int main(int argc, char** argv) { return zedar::run_program(argc, argv); }
