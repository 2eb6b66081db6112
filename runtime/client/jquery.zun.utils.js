/* Placeholder for the client utilities: the real client script is installed with the form runtime. */
