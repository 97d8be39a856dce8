// Does nothing and returns 0, so the program succeeds immediately.
int main(){}
