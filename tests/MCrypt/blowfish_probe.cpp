// Builds a Blowfish key schedule with the key length named on the command line, so a test
// can watch a refused length end the process.
#include <MCrypt/Blowfish.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const unsigned char key[4] = {1, 2, 3, 4};
    const Blowfish cipher(key, std::atoi(argv[1]));
    unsigned int left = 0;
    unsigned int right = 0;
    cipher.encrypt(left, right);
    return 0;
}
