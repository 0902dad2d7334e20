// Keeps count and records in two blocks, for the report of mismatched allocation and release.
struct aluno {
    int matricula;
    char nome[30];
    float n1, n2, n3;
};
struct Lista {
    int qtd;
    aluno *dados;
};

Lista *cria_lista()
{
    Lista *li = new Lista;
    li->qtd = 0;
    li->dados = new aluno[100];
    return li;
}

void libera_lista(Lista *li)
{
    delete li->dados;
    delete li;
}
