// Entry point of the pomerel executable (window and headless shells).
int main() { return 0; }
