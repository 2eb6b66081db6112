/* Placeholder for the globalization library: the real client script is installed with the form runtime. */
