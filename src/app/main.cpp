#include "engine/core/Log.h"

int main(int, char**) {
    engine::Log::Info("Mano a Mano");
    return 0;
}
