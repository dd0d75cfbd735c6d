// Runs one cipher with sizes named on the command line, so a test can watch a refused size end
// the process:
//   blowfish <key length>          builds a Blowfish key schedule and encrypts one block
//   rijndael <key bits> <block bits>  sets the sizes and expands a key
#include <MCrypt/Blowfish.h>
#include <MCrypt/Rijndael.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const unsigned char key[32] = {1, 2, 3, 4};
    if (std::strcmp(argv[1], "blowfish") == 0) {
        const Blowfish cipher(key, std::atoi(argv[2]));
        unsigned int left = 0;
        unsigned int right = 0;
        cipher.encrypt(left, right);
        return 0;
    }
    if (std::strcmp(argv[1], "rijndael") == 0 && argc >= 4) {
        Rijndael cipher;
        cipher.setParameters(std::atoi(argv[2]), std::atoi(argv[3]));
        cipher.startEncryption(key);
        return 0;
    }
    return 2;
}
