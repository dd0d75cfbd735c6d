// Runs one matrix operation named on the command line, so a test can watch a failed
// precondition end the process. Built with NDEBUG: the checks must hold in release builds.
#include <MTools/MMatrix.h>

#include <cstring>
#include <iostream>

// Exit code 0 means the operation ran to its end, 2 that its name is missing or unknown, so a test
// can tell both from a process ended by a failed check.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const char* operation = argv[1];
    MMatrix<float> a(2, 3, 1.0f);
    MMatrix<float> sameSize(2, 3, 2.0f);
    // Six elements like a, but 3 by 2: a check that compared only the number of elements would
    // miss the difference.
    MMatrix<float> transposed(3, 2, 2.0f);
    MMatrix<float> square(2, 2, 0.0f);
    MMatrix<float> oneRow(1, 2, 0.0f);
    // Nine values are enough for the 3 by 3 that set-values-beyond-size asks for, so only the 2 by
    // 2 target is too small.
    const float values[9] = {};

    // (1, 2) is the last valid index of a 2 by 3 matrix; both reads give 1, so 2 is printed.
    if (std::strcmp(operation, "last-element") == 0)
        std::cout << a.getValue(1, 2) + a(1, 2) << std::endl;
    else if (std::strcmp(operation, "get-row-past-end") == 0)
        a.getValue(2, 0);
    else if (std::strcmp(operation, "call-column-past-end") == 0)
        a(0, 3);
    else if (std::strcmp(operation, "set-value-past-end") == 0)
        a.setValue(2, 2, 1.0f);
    else if (std::strcmp(operation, "negative-index") == 0)
        a.getValue(-1, 0);
    else if (std::strcmp(operation, "sum-of-other-shape") == 0)
        a + transposed;
    else if (std::strcmp(operation, "difference-of-other-shape") == 0)
        a - transposed;
    else if (std::strcmp(operation, "add-other-shape") == 0)
        a += transposed;
    else if (std::strcmp(operation, "subtract-other-shape") == 0)
        a -= transposed;
    else if (std::strcmp(operation, "sum-of-same-shape") == 0)
        std::cout << (a + sameSize).getValue(1, 2) << std::endl;
    else if (std::strcmp(operation, "product-of-mismatched-sizes") == 0)
        a* sameSize;
    else if (std::strcmp(operation, "assign-smaller-matrix") == 0)
        square = oneRow;
    else if (std::strcmp(operation, "set-values-beyond-size") == 0)
        square.setValues(values, 3, 3);
    else
        return 2;
    return 0;
}
