/* SPDX-License-Identifier: MIT */
/* Prints the console's input and output code pages, "850 850": what a
   program run in the same console before and after lista finds. */
#include <stdio.h>
#include <windows.h>

int main(void)
{
    printf("code pages %u %u\n", GetConsoleCP(), GetConsoleOutputCP());
    return 0;
}
