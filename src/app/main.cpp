// SPDX-License-Identifier: GPL-3.0-or-later
// Quillory: lays out a text file as a folded booklet and prints it, a sheet side or the whole
// booklet.
#include "app/start.h"

int main(int argc, char** argv) { return quillory::app::Main(argc, argv); }
