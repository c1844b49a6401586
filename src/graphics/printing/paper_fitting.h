// Chooses the paper, and the way round, on which a page is printed.
#pragma once

#include "graphics/printing/papers.h"
#include "graphics/printing/print_job.h"

/// Writes orientation and paper into a driver's settings and marks them there; `job` learns what was chosen. In order
/// of preference that is a paper of the page's size, the same turned round, a user-defined size, and the first larger
/// paper.
void PrnFitPaper(const PaperList& list, bool canTurn, PrintJobSettings& job, DEVMODEA& devmode);
