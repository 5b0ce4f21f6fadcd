/*
 * Starts the program by handing the process over to app_lib::run.
 */
#include "app_lib.hpp"

int main() { app_lib::run(); }
