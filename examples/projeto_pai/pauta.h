// SPDX-License-Identifier: MIT
/* The parent project's own library: a class sheet over a list of students. */
#ifndef PAUTA_H
#define PAUTA_H

#include <ListaSequencial.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the mean of the three grades of student `mat` into *media.
   Returns 1, or 0 when the student is not in the list. */
int pauta_media(const Lista *li, int32_t mat, float *media);

#ifdef __cplusplus
}
#endif

#endif
