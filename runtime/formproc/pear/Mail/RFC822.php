<?php
// Placeholder for pear/Mail/RFC822.php: the real processor library file is installed with the form runtime.
