/*
 * Hands the arguments, without the program name, to the dispatcher.
 */
#include "cli.h"

int main(int argc, char** argv) {
    return tira::cli::Run(tira::cli::Args(argv + 1, argv + argc));
}
