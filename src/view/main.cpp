#include "view/view_program.hpp"

int main(int argc, char** argv) { return zedar::run_viewer(argc, argv); }
