/* Placeholder for the iframe transport: the real client script is installed with the form runtime. */
