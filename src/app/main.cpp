// Quillory: lays out a text file as a folded booklet and prints it one sheet side at a time.
#include "app/start.h"

int main(int argc, char** argv) { return quillory::app::Main(argc, argv); }
