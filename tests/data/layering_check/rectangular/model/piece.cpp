// A record of the model reaching up into the searches built on it.
#include "rectangular/search/order.h"
