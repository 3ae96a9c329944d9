// Linked with every object of one library and nothing but what that library says it depends on: an
// undefined reference here is a call into a floor the library may not reach.
int main()
{
    return 0;
}
