// comum/ reaching up into cedentes/ through angle brackets.
#include <cedentes/B.h>
