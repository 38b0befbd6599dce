#include "core/StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace mv {

int openMissingStandardDescriptors() {
    int result = 0;
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Left open across exec, as standard descriptors are.
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0) {
            result = -1;
            continue;
        }
        // The lowest free number is this one, unless a lower one is still closed too.
        if (opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
    return result;
}

} // namespace mv
