#include "FicheroEstado.h"
