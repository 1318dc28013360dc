// A search may use the model below it.
#include "rectangular/model/piece.h"
