// Makes one list and releases it, the C++ module's only scenario.
struct Lista;
Lista *cria_lista();
void libera_lista(Lista *li);
int main()
{
    libera_lista(cria_lista());
    return 0;
}
