#pragma once
// What the benchmarks share: their one main (MainBanco.cpp) prepares the
// platform and a scratch working directory, then builds the QApplication.

// How long building the QApplication took, for the start-up benchmark.
extern double MilisegundosQApplication;
