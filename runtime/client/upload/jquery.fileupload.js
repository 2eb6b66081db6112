/* Placeholder for the file upload library: the real client script is installed with the form runtime. */
